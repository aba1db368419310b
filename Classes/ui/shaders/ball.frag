// A lit, rolling sphere. Puts out straight alpha.
precision mediump float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform mat4 rotate;
uniform vec4 bgcolor;  // shows where the texture is transparent
uniform vec3 light;    // unit vector towards the lamp, y down
uniform float brightness;
uniform float radius;  // pixels

void main() {
    vec2 v = v_uv - 0.5;
    float edge = clamp((0.5 - length(v)) * radius, 0.0, 1.0);
    float alpha = edge * edge * (3.0 - 2.0 * edge);
    if (alpha <= 0.0) discard;

    vec3 surface = vec3(v, sqrt(max(0.0, 0.25 - dot(v, v))));
    vec3 normal = normalize(surface);
    float highlight = max(0.0, dot(normalize(vec3(0.0, 0.0, 1.0) + light), normal));
    float diffuse = max(0.0, dot(normal, light)) * 0.65 + 0.33 + highlight * highlight / 5.0;

    // The far half of the ball shows the same picture, mirrored so that it reads the right way round.
    vec4 rolled = vec4(surface, 0.0) * rotate;
    if (rolled.z < 0.0) rolled.x = -rolled.x;
    vec4 texel = texture2D(u_texture, rolled.xy + 0.5);

    vec3 colour = texel.rgb + bgcolor.rgb * (1.0 - texel.a);
    gl_FragColor = vec4(colour * diffuse * brightness, alpha) * v_color;
}
